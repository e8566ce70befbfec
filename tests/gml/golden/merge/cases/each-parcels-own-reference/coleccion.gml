<?xml version="1.0" encoding="UTF-8"?>
<!-- Linderia: template of a grouping of cadastral parcels (INSPIRE Cadastral Parcels 4.0). -->
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:base="http://inspire.ec.europa.eu/schemas/base/3.3" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://inspire.ec.europa.eu/schemas/cp/4.0 http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd">
  <gml:featureMember>
    <cp:CadastralParcel gml:id="P">
      <cp:inspireId>
        <Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3">
          <localId>B2</localId>
        </Identifier>
      </cp:inspireId>
    </cp:CadastralParcel>
  </gml:featureMember>
  <gml:featureMember>
    <cp:CadastralParcel gml:id="P">
      <cp:inspireId>
        <Identifier xmlns="http://inspire.ec.europa.eu/schemas/base/3.3">
          <localId>B1</localId>
        </Identifier>
      </cp:inspireId>
    </cp:CadastralParcel>
  </gml:featureMember>
</gml:FeatureCollection>
