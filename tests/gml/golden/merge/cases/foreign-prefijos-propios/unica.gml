<?xml version="1.0" encoding="UTF-8"?>
<!-- Linderia: template of a grouping of cadastral parcels (INSPIRE Cadastral Parcels 4.0). -->
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:base="http://inspire.ec.europa.eu/schemas/base/3.3" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://inspire.ec.europa.eu/schemas/cp/4.0 http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd">
  <g:featureMember xmlns:g="http://www.opengis.net/gml/3.2" xmlns:parcela="http://inspire.ec.europa.eu/schemas/cp/4.0">
    <parcela:CadastralParcel g:id="ES.LOCAL.CP.Union">
      <parcela:areaValue uom="m2">2000</parcela:areaValue>
      <parcela:beginLifespanVersion xsi:nil="true" nilReason="other:unpopulated" />
      <parcela:geometry>
        <gml:MultiSurface gml:id="Multisurface_ES.LOCAL.CP.Union" srsName="http://www.opengis.net/def/crs/EPSG/0/25830" xmlns:gml="http://www.opengis.net/gml/3.2">
          <gml:surfaceMember>
            <gml:Surface gml:id="Surface_ES.LOCAL.CP.Union" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
              <gml:patches>
                <gml:PolygonPatch>
                  <gml:exterior>
                    <gml:LinearRing>
                      <gml:posList srsDimension="2">500000.00 4400000.00 500040.00 4400000.00 500080.00 4400000.00 500080.00 4400025.00 500040.00 4400025.00 500000.00 4400025.00 500000.00 4400000.00</gml:posList>
                    </gml:LinearRing>
                  </gml:exterior>
                </gml:PolygonPatch>
              </gml:patches>
            </gml:Surface>
          </gml:surfaceMember>
        </gml:MultiSurface>
      </parcela:geometry>
      <parcela:inspireId>
        <Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3">
          <localId>Union</localId>
          <namespace>ES.LOCAL.CP</namespace>
        </Identifier>
      </parcela:inspireId>
      <parcela:label />
      <parcela:nationalCadastralReference />
      <parcela:referencePoint>
        <g:Point g:id="ReferencePoint_ES.LOCAL.CP.Union" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <g:pos>500040 4400012.5</g:pos>
        </g:Point>
      </parcela:referencePoint>
    </parcela:CadastralParcel>
  </g:featureMember>
</gml:FeatureCollection>
