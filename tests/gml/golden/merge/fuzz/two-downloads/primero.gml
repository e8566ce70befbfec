<?xml version="1.0" encoding="utf-8"?>
<!--Parcela Catastral-->
<FeatureCollection xmlns="http://www.opengis.net/wfs/2.0"
    xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0"
    xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    timeStamp="2026-01-01T00:00:00" numberMatched="1" numberReturned="1">
<member>
<cp:CadastralParcel gml:id="ES.SDGC.CP.1111111AA1111A">
<cp:areaValue uom="m2">375.25</cp:areaValue>
<cp:beginLifespanVersion>2020-01-01T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"/>
<cp:geometry><gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.1111111AA1111A" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember><gml:Surface gml:id="Surface_ES.SDGC.CP.1111111AA1111A.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing>
<gml:posList srsDimension="2" count="5">500000.00 4400000.00
    500020.00 4400000.00
    500020.00 4400020.00
    500000.00 4400020.00
    500000.00 4400000.00</gml:posList>
</gml:LinearRing></gml:exterior>
<gml:interior><gml:LinearRing>
<gml:posList srsDimension="2" count="5">500005.00 4400005.00
    500005.00 4400010.00
    500010.00 4400010.00
    500010.00 4400005.00
    500005.00 4400005.00</gml:posList>
</gml:LinearRing></gml:interior></gml:PolygonPatch></gml:patches></gml:Surface></gml:surfaceMember>
</gml:MultiSurface></cp:geometry>
<cp:inspireId><Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3">
<localId>1111111AA1111A</localId><namespace>ES.SDGC.CP</namespace></Identifier></cp:inspireId>
<cp:label>11</cp:label>
<cp:nationalCadastralReference>1111111AA1111A</cp:nationalCadastralReference>
<cp:referencePoint><gml:Point gml:id="ReferencePoint_ES.SDGC.CP.1111111AA1111A" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:pos>500010.00 4400010.00</gml:pos></gml:Point></cp:referencePoint>
</cp:CadastralParcel>
</member>
</FeatureCollection>