<?xml version="1.0" encoding="utf-8"?>
<!--Parcelas Catastrales de la D.G. del Catastro.-->
<!--La precisión es la que corresponde nominalmente a la escala de captura de la cartografía-->
<FeatureCollection xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:gmd="http://www.isotc211.org/2005/gmd" xsi:schemaLocation="http://www.opengis.net/wfs/2.0 http://schemas.opengis.net/wfs/2.0/wfs.xsd http://inspire.ec.europa.eu/schemas/cp/4.0 http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd" xmlns="http://www.opengis.net/wfs/2.0" timeStamp="2026-11-20T09:41:12" numberMatched="5" numberReturned="5">
<member>
<cp:CadastralParcel gml:id="ES.SDGC.CP.4528106VK1142N">
<cp:areaValue uom="m2">2777</cp:areaValue>
<cp:beginLifespanVersion>2019-03-14T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.4528106VK1142N" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.4528106VK1142N.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="9">411203.45 4412087.12
411248.90 4412081.37
411262.18 4412096.85
411259.71 4412131.40
411236.02 4412138.66
411229.47 4412127.93
411206.83 4412130.05
411198.26 4412108.74
411203.45 4412087.12</gml:posList>
</gml:LinearRing>
</gml:exterior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</gml:surfaceMember>
</gml:MultiSurface>
</cp:geometry>
<cp:inspireId>
<Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3">
<localId>4528106VK1142N</localId>
<namespace>ES.SDGC.CP</namespace>
</Identifier>
</cp:inspireId>
<cp:label>05</cp:label>
<cp:nationalCadastralReference>4528106VK1142N</cp:nationalCadastralReference>
<cp:referencePoint>
<gml:Point gml:id="ReferencePoint_ES.SDGC.CP.4528106VK1142N" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:pos>411230.60 4412112.77</gml:pos>
</gml:Point>
</cp:referencePoint>
</cp:CadastralParcel>
</member>
<member>
<cp:CadastralParcel gml:id="ES.SDGC.CP.4528105VK1142N">
<cp:areaValue uom="m2">1349</cp:areaValue>
<cp:beginLifespanVersion>2019-03-14T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.4528105VK1142N" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.4528105VK1142N.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">411203.45 4412087.12
411201.90 4412058.60
411250.10 4412052.30
411248.90 4412081.37
411203.45 4412087.12</gml:posList>
</gml:LinearRing>
</gml:exterior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</gml:surfaceMember>
</gml:MultiSurface>
</cp:geometry>
<cp:inspireId>
<Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3">
<localId>4528105VK1142N</localId>
<namespace>ES.SDGC.CP</namespace>
</Identifier>
</cp:inspireId>
<cp:label>06</cp:label>
<cp:nationalCadastralReference>4528105VK1142N</cp:nationalCadastralReference>
<cp:referencePoint>
<gml:Point gml:id="ReferencePoint_ES.SDGC.CP.4528105VK1142N" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:pos>411226.09 4412069.85</gml:pos>
</gml:Point>
</cp:referencePoint>
</cp:CadastralParcel>
</member>
<member>
<cp:CadastralParcel gml:id="ES.SDGC.CP.4528107VK1142N">
<cp:areaValue uom="m2">1464</cp:areaValue>
<cp:beginLifespanVersion>2019-03-14T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.4528107VK1142N" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.4528107VK1142N.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="6">411248.90 4412081.37
411286.70 4412079.20
411290.40 4412128.00
411259.71 4412131.40
411262.18 4412096.85
411248.90 4412081.37</gml:posList>
</gml:LinearRing>
</gml:exterior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</gml:surfaceMember>
</gml:MultiSurface>
</cp:geometry>
<cp:inspireId>
<Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3">
<localId>4528107VK1142N</localId>
<namespace>ES.SDGC.CP</namespace>
</Identifier>
</cp:inspireId>
<cp:label>07</cp:label>
<cp:nationalCadastralReference>4528107VK1142N</cp:nationalCadastralReference>
<cp:referencePoint>
<gml:Point gml:id="ReferencePoint_ES.SDGC.CP.4528107VK1142N" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:pos>411269.58 4412103.36</gml:pos>
</gml:Point>
</cp:referencePoint>
</cp:CadastralParcel>
</member>
<member>
<cp:CadastralParcel gml:id="ES.SDGC.CP.4528104VK1142N">
<cp:areaValue uom="m2">1649</cp:areaValue>
<cp:beginLifespanVersion>2019-03-14T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.4528104VK1142N" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.4528104VK1142N.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="7">411206.83 4412130.05
411229.47 4412127.93
411236.02 4412138.66
411259.71 4412131.40
411262.30 4412163.20
411204.10 4412160.50
411206.83 4412130.05</gml:posList>
</gml:LinearRing>
</gml:exterior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</gml:surfaceMember>
</gml:MultiSurface>
</cp:geometry>
<cp:inspireId>
<Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3">
<localId>4528104VK1142N</localId>
<namespace>ES.SDGC.CP</namespace>
</Identifier>
</cp:inspireId>
<cp:label>08</cp:label>
<cp:nationalCadastralReference>4528104VK1142N</cp:nationalCadastralReference>
<cp:referencePoint>
<gml:Point gml:id="ReferencePoint_ES.SDGC.CP.4528104VK1142N" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:pos>411233.07 4412141.96</gml:pos>
</gml:Point>
</cp:referencePoint>
</cp:CadastralParcel>
</member>
<member>
<cp:CadastralParcel gml:id="ES.SDGC.CP.4528108VK1142N">
<cp:areaValue uom="m2">1317</cp:areaValue>
<cp:beginLifespanVersion>2019-03-14T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.4528108VK1142N" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.4528108VK1142N.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="6">411203.45 4412087.12
411198.26 4412108.74
411206.83 4412130.05
411172.50 4412131.90
411170.20 4412088.40
411203.45 4412087.12</gml:posList>
</gml:LinearRing>
</gml:exterior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</gml:surfaceMember>
</gml:MultiSurface>
</cp:geometry>
<cp:inspireId>
<Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3">
<localId>4528108VK1142N</localId>
<namespace>ES.SDGC.CP</namespace>
</Identifier>
</cp:inspireId>
<cp:label>09</cp:label>
<cp:nationalCadastralReference>4528108VK1142N</cp:nationalCadastralReference>
<cp:referencePoint>
<gml:Point gml:id="ReferencePoint_ES.SDGC.CP.4528108VK1142N" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:pos>411190.25 4412109.24</gml:pos>
</gml:Point>
</cp:referencePoint>
</cp:CadastralParcel>
</member>
</FeatureCollection>
