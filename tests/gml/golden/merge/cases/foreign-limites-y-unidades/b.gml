<?xml version="1.0" encoding="UTF-8"?>
<!-- An INSPIRE Cadastral Parcels data set as a national service publishes it: a boundary and a
     basic property unit stand before the parcel, each with an identifier and values of its own. -->
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:base="http://inspire.ec.europa.eu/schemas/base/3.3" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://inspire.ec.europa.eu/schemas/cp/4.0 http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd">
  <gml:featureMember>
    <cp:CadastralBoundary gml:id="CadastralBoundary.1">
      <cp:beginLifespanVersion xsi:nil="true" nilReason="other:unpopulated"/>
      <cp:geometry>
        <gml:LineString gml:id="CadastralBoundary.1.Geometry" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:posList srsDimension="2">500040.00 4400000.00 500080.00 4400000.00</gml:posList>
        </gml:LineString>
      </cp:geometry>
      <cp:inspireId><base:Identifier><base:localId>1</base:localId><base:namespace>AT.0002.I.4</base:namespace></base:Identifier></cp:inspireId>
      <cp:parcel xlink:href="#ES.LOCAL.CP.ParcelaSiete"/>
    </cp:CadastralBoundary>
  </gml:featureMember>
  <gml:featureMember>
    <cp:BasicPropertyUnit gml:id="BasicPropertyUnit.3">
      <cp:inspireId><base:Identifier><base:localId>3</base:localId><base:namespace>AT.0002.I.4</base:namespace></base:Identifier></cp:inspireId>
      <cp:nationalCadastralReference>3</cp:nationalCadastralReference>
      <cp:areaValue uom="m2">1000.0</cp:areaValue>
      <cp:validFrom xsi:nil="true" nilReason="other:unpopulated"/>
      <cp:beginLifespanVersion xsi:nil="true" nilReason="other:unpopulated"/>
      <cp:administrativeUnit xlink:href="#AU.1"/>
    </cp:BasicPropertyUnit>
  </gml:featureMember>
  <gml:featureMember>
    <cp:CadastralParcel gml:id="ES.LOCAL.CP.ParcelaSiete">
      <cp:areaValue uom="m2">1000</cp:areaValue>
      <cp:beginLifespanVersion xsi:nil="true" nilReason="other:unpopulated"/>
      <cp:geometry>
        <gml:MultiSurface gml:id="CadastralParcel.7.Geometry" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:surfaceMember>
            <gml:Surface gml:id="CadastralParcel.7.Surface" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
              <gml:patches>
                <gml:PolygonPatch>
                  <gml:exterior>
                    <gml:LinearRing>
                      <gml:posList srsDimension="2">500040.00 4400000.00 500080.00 4400000.00 500080.00 4400025.00 500040.00 4400025.00 500040.00 4400000.00</gml:posList>
                    </gml:LinearRing>
                  </gml:exterior>
                </gml:PolygonPatch>
              </gml:patches>
            </gml:Surface>
          </gml:surfaceMember>
        </gml:MultiSurface>
      </cp:geometry>
      <cp:inspireId><base:Identifier><base:localId>ParcelaSiete</base:localId><base:namespace>ES.LOCAL.CP</base:namespace></base:Identifier></cp:inspireId>
      <cp:label>7</cp:label>
      <cp:nationalCadastralReference/>
    </cp:CadastralParcel>
  </gml:featureMember>
</gml:FeatureCollection>
