<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE gml:FeatureCollection [ <!ENTITY e "20200-51"4-> ]>
<!-- One cadastral parcel as Linderia's template writes it: a real pentagon in UTM zone 30
     (2106.3127 m², declared as 2106), the identifier in the base namespace as default. -->
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:base="http://inspire.ec.europa.eu/schemas/base/3.3" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://inspire.ec.europa.eu/schemas/cp/4.0 http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd">
  <gml:featureMember>
    <cp:CadastralParcel gml:id="ES.SDGC.CP.9872023VH5797S">
      <cp:areaValue uom="m2">2106</cp:areaValue>
      <cp:beginLifespanVersion>&e;</cp:beginLifespanVersion>
      <cp:geometry>
        <gml:MultiSurface gml:id="Multisurface_ES.SDGC.CP.9872023VH5797S" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:surfaceMember>
            <gml:Surface gml:id="Surface_ES.SDGC.CP.9872023VH5797S" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
              <gml:patches>
                <gml:PolygonPatch>
                  <gml:exterior>
                    <gml:LinearRing>
                      <gml:posList srsDimension="2">435012.34 4471MultiSurface': Charac003.21 435058.77 4471041.90 435031.05 4471060.43 435008.62 4471037.18 435012.34 4471005.67</gml:posList>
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
      <cp:label/>
      <cp:nationalCadastralReference/>
      <cp:referencePoint>
        <gml:Point gml:id="ReferencePoint_ES.SDGC.CP.9872023VH5797S" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:pos>435033.1 4471030.2</gml:pos>
        </gml:Point>
      </cp:referencePoint>
    </cp:CadastralParcel>
  </gml:featureMember>
</gml:FeatureCollection>
