<?xml version="1.0" encoding="utf-8" ?>
<ogr:FeatureCollection
     gml:id="aFeatureCollection"
     xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
     xmlns:ogr="http://ogr.maptools.org/"
     xmlns:gml="http://www.opengis.net/gml/3.2"
     xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0">
  <gml:featureMembers>
<cp:CadastralParcel gml:id="ES.SDGC.CP.9872030VH5797S">
<cp:areaValue uom="m2">10</cp:areaValue>
<cp:beginLifespanVersion>2020-01-01T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"/>
<cp:geometry><gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.9872030VH5797S" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember><gml:Surface gml:id="Surface_ES.SDGC.CP.9872030VH5797S.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing>
              <gml:posList srsDimension="2" count="5">502000.0000 4400000.0000
                502020.0000 4400000.0000
                502020.0000 4400020.0000
                502000.0000 4400020.0000
                502000.0000 4400000.0000</gml:posList>
</gml:LinearRing></gml:exterior>
</gml:PolygonPatch></gml:patches></gml:Surface></gml:surfaceMember>
</gml:MultiSurface></cp:geometry>
<cp:inspireId><Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3">
<localId>9872030VH5797S</localId><namespace>ES.SDGC.CP</namespace></Identifier></cp:inspireId>
<cp:label>11</cp:label>
<cp:nationalCadastralReference>9872030VH5797S</cp:nationalCadastralReference>
<cp:referencePoint><gml:Point gml:id="ReferencePoint_ES.SDGC.CP.9872030VH5797S" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:pos>500010.00 4400010.00</gml:pos></gml:Point></cp:referencePoint>
</cp:CadastralParcel>
<cp:CadastralParcel gml:id="ES.SDGC.CP.9872031VH5797S">
<cp:areaValue uom="m2">20</cp:areaValue>
<cp:beginLifespanVersion>2020-01-01T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"/>
<cp:geometry><gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.9872031VH5797S" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember><gml:Surface gml:id="Surface_ES.SDGC.CP.9872031VH5797S.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing>
              <gml:posList srsDimension="2" count="5">503000.0000 4400000.0000
                503020.0000 4400000.0000
                503020.0000 4400020.0000
                503000.0000 4400020.0000
                503000.0000 4400000.0000</gml:posList>
</gml:LinearRing></gml:exterior>
</gml:PolygonPatch></gml:patches></gml:Surface></gml:surfaceMember>
</gml:MultiSurface></cp:geometry>
<cp:inspireId><Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3">
<localId>9872031VH5797S</localId><namespace>ES.SDGC.CP</namespace></Identifier></cp:inspireId>
<cp:label>11</cp:label>
<cp:nationalCadastralReference>9872031VH5797S</cp:nationalCadastralReference>
<cp:referencePoint><gml:Point gml:id="ReferencePoint_ES.SDGC.CP.9872031VH5797S" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:pos>500010.00 4400010.00</gml:pos></gml:Point></cp:referencePoint>
</cp:CadastralParcel>
  </gml:featureMembers>
</ogr:FeatureCollection>
