<?xml version="1.0" encoding="UTF-8"?>
<!-- Linderia: template of a grouping of cadastral parcels (INSPIRE Cadastral Parcels 4.0). -->
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:base="http://inspire.ec.europa.eu/schemas/base/3.3" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://inspire.ec.europa.eu/schemas/cp/4.0 http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd">
  <gml:featureMember>
    <cp:CadastralParcel gml:id="ES.LOCAL.CP.GRUPO_1">
      <cp:areaValue uom="m2">800</cp:areaValue>
      <cp:beginLifespanVersion>2020-01-01T00:00:00</cp:beginLifespanVersion>
      <cp:endLifespanVersion xsi:nil="true" nilReason="http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated" />
      <cp:geometry>
        <gml:MultiSurface gml:id="Multisurface_ES.LOCAL.CP.GRUPO_1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:surfaceMember>
            <gml:Surface gml:id="Surface_ES.LOCAL.CP.GRUPO_1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
              <gml:patches>
                <gml:PolygonPatch>
                  <gml:exterior>
                    <gml:LinearRing>
                      <gml:posList srsDimension="2">0.0000 0.0000 20.0000 0.0000 40.0000 0.0000 40.0000 20.0000 20.0000 20.0000 0.0000 20.0000 0.0000 0.0000</gml:posList>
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
          <localId>GRUPO_1</localId>
          <namespace>ES.LOCAL.CP</namespace>
        </Identifier>
      </cp:inspireId>
      <cp:label>11</cp:label>
      <cp:nationalCadastralReference>9872023VH5797S</cp:nationalCadastralReference>
      <cp:referencePoint>
        <gml:Point gml:id="ReferencePoint_ES.LOCAL.CP.GRUPO_1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:pos>20 10</gml:pos>
        </gml:Point>
      </cp:referencePoint>
    </cp:CadastralParcel>
  </gml:featureMember>
</gml:FeatureCollection>
