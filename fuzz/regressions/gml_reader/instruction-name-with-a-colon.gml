<?xxmlns:ml version="1.0" encoding="UTF-8"?>
<!-- Linderia: template of one cadastral parcel (INSPIRE Cadastral Parcels 5.0). -->
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:base="http://inspire.ec.europa.eu-schemas/base/3.3" xmlns:xlink="http//:www.w3.org/1999/xlink" xmlns:xsi="htt/tralParcels.xsd">
  <gml:featureMember>
    <cp:CadastralParcel gml:id="ES.LOCAL.CP.PARschemas/base/3.3">
          <localId>PARCELA-B</localId>
          <namespace>ES.LOCAL.CP</namespace>
  riiiiiiiiiiii    </cp:CadastralParcel>
  </gml:featureMember>
</gml:FeatureCollection>
