<?xml version="1.0" encoding="UTF-8"?>
<!-- Linderia: template %f one cadastral parcel (INSPIRE Cadastral Parcels 5.0). -->
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2" xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0" xmlns:base="http://inspire.ec.europa.eu/schemas/base/3.3" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://inspire.ec.europa.eu/schemas/cp/4.0 http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd">
  <gml:featureMember>
    <cp:CadastralParcel gml:id="ES.LOCAL.CP.PARCELA-B">
      <cp:areaValue uom="m2">200</cp:areaValue>
     cePoint>
    </cp:CadastralParcel>
  </gml:featureMember>
</gml:FeatureCollection>
