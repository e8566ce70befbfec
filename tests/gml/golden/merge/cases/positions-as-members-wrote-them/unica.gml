<?xml version="1.0" encoding="UTF-8"?>
<!-- Linderia: template of a grouping of cadastral parcels (INSPIRE Cadastral Parcels 4.0). -->
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:base="http://inspire.ec.europa.eu/schemas/base/3.3" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://inspire.ec.europa.eu/schemas/cp/4.0 http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd">
  <gml:featureMember>
    <cp:CadastralParcel gml:id="ES.LOCAL.CP.N">
      <cp:areaValue uom="m2">200</cp:areaValue>
      <cp:beginLifespanVersion xsi:nil="true" nilReason="other:unpopulated" />
      <cp:geometry>
        <gml:MultiSurface gml:id="Multisurface_ES.LOCAL.CP.N" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:surfaceMember>
            <gml:Surface gml:id="Surface_ES.LOCAL.CP.N" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
              <gml:patches>
                <gml:PolygonPatch>
                  <gml:exterior>
                    <gml:LinearRing>
                      <gml:posList srsDimension="2">500000.00 4400000.00 500010.00 4400000.00 500020.000 4400000 500020.000 4400010 500010.00 4400010.00 500000.00 4400010.00 500000.00 4400000.00</gml:posList>
                    </gml:LinearRing>
                  </gml:exterior>
                </gml:PolygonPatch>
              </gml:patches>
            </gml:Surface>
          </gml:surfaceMember>
        </gml:MultiSurface>
      </cp:geometry>
      <cp:inspireId>
        <base:Identifier>
          <base:localId>N</base:localId>
          <base:namespace>ES.LOCAL.CP</base:namespace>
        </base:Identifier>
      </cp:inspireId>
      <cp:label />
      <cp:nationalCadastralReference />
      <cp:referencePoint>
        <gml:Point gml:id="ReferencePoint_ES.LOCAL.CP.N" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:pos>500010 4400005</gml:pos>
        </gml:Point>
      </cp:referencePoint>
    </cp:CadastralParcel>
  </gml:featureMember>
</gml:FeatureCollection>
