<?xml version="1.0" encoding="utf-8"?>
<!--Parcelas catastrales del municipio (mapa pequeño escrito para las pruebas)-->
<FeatureCollection xmlns="http://www.opengis.net/wfs/2.0" xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:gmd="http://www.isotc211.org/2005/gmd" timeStamp="2026-11-02T10:14:03" numberMatched="5" numberReturned="5">
<member>
<cp:CadastralParcel gml:id="ES.SDGC.CP.9872023VH5797S">
<cp:areaValue uom="m2">380</cp:areaValue>
<cp:beginLifespanVersion>2019-03-14T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.9872023VH5797S" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.9872023VH5797S.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">500000.000 4400000.000
500020.000 4400000.000
500020.000 4400019.000
500000.000 4400019.000
500000.000 4400000.000</gml:posList>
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
<localId>9872023VH5797S</localId>
<namespace>ES.SDGC.CP</namespace>
</Identifier>
</cp:inspireId>
<cp:label>23</cp:label>
<cp:nationalCadastralReference>9872023VH5797S</cp:nationalCadastralReference>
</cp:CadastralParcel>
</member>
<member>
<cp:CadastralParcel gml:id="ES.SDGC.CP.1111111AA1111A">
<cp:areaValue uom="m2">200</cp:areaValue>
<cp:beginLifespanVersion>2019-03-14T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.1111111AA1111A" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.1111111AA1111A.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">500020.000 4400000.000
500040.000 4400000.000
500040.000 4400010.000
500020.000 4400010.000
500020.000 4400000.000</gml:posList>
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
<localId>1111111AA1111A</localId>
<namespace>ES.SDGC.CP</namespace>
</Identifier>
</cp:inspireId>
<cp:label>11</cp:label>
<cp:nationalCadastralReference>1111111AA1111A</cp:nationalCadastralReference>
</cp:CadastralParcel>
</member>
<member>
<cp:CadastralParcel gml:id="ES.SDGC.CP.2222222AA2222A">
<cp:areaValue uom="m2">394</cp:areaValue>
<cp:beginLifespanVersion>2019-03-14T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.2222222AA2222A" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.2222222AA2222A.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">500000.000 4400020.300
500020.000 4400020.300
500020.000 4400040.000
500000.000 4400040.000
500000.000 4400020.300</gml:posList>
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
<localId>2222222AA2222A</localId>
<namespace>ES.SDGC.CP</namespace>
</Identifier>
</cp:inspireId>
<cp:label>22</cp:label>
<cp:nationalCadastralReference>2222222AA2222A</cp:nationalCadastralReference>
</cp:CadastralParcel>
</member>
<member>
<cp:CadastralParcel gml:id="ES.SDGC.CP.3333333AA3333A">
<cp:areaValue uom="m2">410</cp:areaValue>
<cp:beginLifespanVersion>2019-03-14T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.3333333AA3333A" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.3333333AA3333A.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">499980.000 4400000.000
500000.500 4400000.000
500000.500 4400020.000
499980.000 4400020.000
499980.000 4400000.000</gml:posList>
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
<localId>3333333AA3333A</localId>
<namespace>ES.SDGC.CP</namespace>
</Identifier>
</cp:inspireId>
<cp:label>33</cp:label>
<cp:nationalCadastralReference>3333333AA3333A</cp:nationalCadastralReference>
</cp:CadastralParcel>
</member>
<member>
<cp:CadastralParcel gml:id="ES.SDGC.CP.4444444AA4444A">
<cp:areaValue uom="m2">1975.5</cp:areaValue>
<cp:beginLifespanVersion>2019-03-14T00:00:00</cp:beginLifespanVersion>
<cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated"></cp:endLifespanVersion>
<cp:geometry>
<gml:MultiSurface gml:id="MultiSurface_ES.SDGC.CP.4444444AA4444A" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.4444444AA4444A.1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">500100.000 4400000.000
500150.000 4400000.000
500150.000 4400040.000
500100.000 4400040.000
500100.000 4400000.000</gml:posList>
</gml:LinearRing>
</gml:exterior>
<gml:interior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">500110.000 4400010.000
500120.000 4400010.000
500120.000 4400020.000
500110.000 4400020.000
500110.000 4400010.000</gml:posList>
</gml:LinearRing>
</gml:interior>
</gml:PolygonPatch>
</gml:patches>
</gml:Surface>
</gml:surfaceMember>
<gml:surfaceMember>
<gml:Surface gml:id="Surface_ES.SDGC.CP.4444444AA4444A.2" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
<gml:patches>
<gml:PolygonPatch>
<gml:exterior>
<gml:LinearRing>
<gml:posList srsDimension="2" count="5">500160.000 4400000.000
500170.000 4400000.000
500170.000 4400010.000
500160.000 4400010.000
500160.000 4400000.000</gml:posList>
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
<localId>4444444AA4444A</localId>
<namespace>ES.SDGC.CP</namespace>
</Identifier>
</cp:inspireId>
<cp:label>44</cp:label>
<cp:nationalCadastralReference>4444444AA4444A</cp:nationalCadastralReference>
</cp:CadastralParcel>
</member>
</FeatureCollection>
