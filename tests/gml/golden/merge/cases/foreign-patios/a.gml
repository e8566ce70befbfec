<?xml version="1.0" encoding="UTF-8"?>
<!-- A grouping as one parcel round three courtyards: one surface, three interior rings. -->
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:base="http://inspire.ec.europa.eu/schemas/base/3.3" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://inspire.ec.europa.eu/schemas/cp/4.0 http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd">
  <gml:featureMember>
    <cp:CadastralParcel gml:id="ES.LOCAL.CP.Patios">
      <cp:areaValue uom="m2">1125</cp:areaValue>
      <cp:beginLifespanVersion xsi:nil="true" nilReason="other:unpopulated"/>
      <cp:geometry>
        <gml:MultiSurface gml:id="Multisurface_ES.LOCAL.CP.Patios" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:surfaceMember>
            <gml:Surface gml:id="Surface_ES.LOCAL.CP.Patios" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
              <gml:patches>
                <gml:PolygonPatch>
                  <gml:exterior>
                    <gml:LinearRing>
                      <gml:posList srsDimension="2">500000.00 4400000.00 500060.00 4400000.00 500060.00 4400020.00 500000.00 4400020.00 500000.00 4400000.00</gml:posList>
                    </gml:LinearRing>
                  </gml:exterior>
                  <gml:interior>
                    <gml:LinearRing>
                      <gml:posList srsDimension="2">500010.00 4400008.00 500010.00 4400013.00 500015.00 4400013.00 500015.00 4400008.00 500010.00 4400008.00</gml:posList>
                    </gml:LinearRing>
                  </gml:interior>
                  <gml:interior>
                    <gml:LinearRing>
                      <gml:posList srsDimension="2">500028.00 4400008.00 500028.00 4400013.00 500033.00 4400013.00 500033.00 4400008.00 500028.00 4400008.00</gml:posList>
                    </gml:LinearRing>
                  </gml:interior>
                  <gml:interior>
                    <gml:LinearRing>
                      <gml:posList srsDimension="2">500046.00 4400008.00 500046.00 4400013.00 500051.00 4400013.00 500051.00 4400008.00 500046.00 4400008.00</gml:posList>
                    </gml:LinearRing>
                  </gml:interior>
                </gml:PolygonPatch>
              </gml:patches>
            </gml:Surface>
          </gml:surfaceMember>
        </gml:MultiSurface>
      </cp:geometry>
      <cp:inspireId>
        <Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3">
          <localId>Patios</localId>
          <namespace>ES.LOCAL.CP</namespace>
        </Identifier>
      </cp:inspireId>
      <cp:label/>
      <cp:nationalCadastralReference/>
      <cp:referencePoint>
        <gml:Point gml:id="ReferencePoint_ES.LOCAL.CP.Patios" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:pos>500030 4400010</gml:pos>
        </gml:Point>
      </cp:referencePoint>
    </cp:CadastralParcel>
  </gml:featureMember>
</gml:FeatureCollection>
