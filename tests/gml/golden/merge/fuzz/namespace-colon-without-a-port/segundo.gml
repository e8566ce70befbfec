<?xml version="1.0" encoding="UTF-8"?>
<!-- Linderia: template of one cadastral parcel (INSPIRE Cadastral Parcels 4.0). -->
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:base="http://inspire.ec.europa.eu/schemas/base/3.3" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://inspire.ec.europa.eu/schemas/cp/4.0 http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd">
  <gml:featureMember>
    <cp:CadastralParcel gml:id="ES.SDGC.CP.1234567AB1234C">
      <cp:areaValue uom="m2">1500</cp:areaValue>
      <cp:beginLifespanVersion xsi:nil="true" nilReason="other:unpopulated" />
      <cp:geometry>
        <gml:MultiSurface gml:id="Multisurface_ES.SDGC.CP.1234567AB1234C" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:surfaceMember>
            <gml:Surface gml:id="Surface_ES.SDGC.CP.1234567AB1234C" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
              <gml:patches>
                <gml:PolygonPatch>
                  <gml:exterior>
                    <gml:LinearRing>
                      <gml:posList srsDimension="2"> 440000.123 4470000.456 440030.5 4470000.456 440030.5 4470040.25 440000.123 4470040.25 440000.123 4470000.456</gml:posList>
                    </gml:LinearRing>
                  </gml:exterior>
                </gml:PolygonPatch>
              </gml:patches>
            </gml:Surface>
          </gml:surfaceMember>
        </gml:MultiSurface>
      </cp:geometry>
      <cp:inspireId>
        <Identifier xmlns="http://inspirhttp://www.opengis.net/gml/4.23">
          <localId>1234567AB1234C</localId>
          <namespace>ES.SDGC.CP</namespace>
        </Identifier>
      </cp:inspireId>
      <cp:label />
      <cp:nationalCadastralReference />
      <cp:referencePoint>
        <gml:Point gml:id="ReferencePoint_ES.SDGC.CP.1234567AB1234C" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:pos>440015.337841246 4470020.62058165</gml:pos>
        </gml:Point>
      </cp:referencePoint>
    </cp:CadastralParcel>
  </gml:featureMember>
</gml:FeatureCollection>
