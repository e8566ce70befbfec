<?xml version="1.0" encoding="UTF-8"?>
<!-- Our own file, its namespaces bound to other prefixes: the same XML. -->
<g:FeatureCollection xmlns:g="http://www.opengis.net/gml/3.2" xmlns:xl="http://www.w3.org/1999/xlink" xmlns:parcela="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://inspire.ec.europa.eu/schemas/cp/4.0 http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd">
  <g:featureMember>
    <parcela:CadastralParcel g:id="ES.LOCAL.CP.Prefijos">
      <parcela:areaValue uom="m2">1000</parcela:areaValue>
      <parcela:beginLifespanVersion xsi:nil="true" nilReason="other:unpopulated"/>
      <parcela:geometry>
        <g:MultiSurface g:id="Multisurface_ES.LOCAL.CP.Prefijos" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <g:surfaceMember>
            <g:Surface g:id="Surface_ES.LOCAL.CP.Prefijos" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
              <g:patches>
                <g:PolygonPatch>
                  <g:exterior>
                    <g:LinearRing>
                      <g:posList srsDimension="2">500040.00 4400000.00 500080.00 4400000.00 500080.00 4400025.00 500040.00 4400025.00 500040.00 4400000.00</g:posList>
                    </g:LinearRing>
                  </g:exterior>
                </g:PolygonPatch>
              </g:patches>
            </g:Surface>
          </g:surfaceMember>
        </g:MultiSurface>
      </parcela:geometry>
      <parcela:inspireId>
        <Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3">
          <localId>Prefijos</localId>
          <namespace>ES.LOCAL.CP</namespace>
        </Identifier>
      </parcela:inspireId>
      <parcela:label/>
      <parcela:nationalCadastralReference/>
      <parcela:referencePoint>
        <g:Point g:id="ReferencePoint_ES.LOCAL.CP.Prefijos" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <g:pos>500020 4400012.5</g:pos>
        </g:Point>
      </parcela:referencePoint>
    </parcela:CadastralParcel>
  </g:featureMember>
</g:FeatureCollection>
