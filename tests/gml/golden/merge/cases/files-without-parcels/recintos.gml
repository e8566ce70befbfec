<?xml version="1.0" encoding="utf-8" ?>
<gml:FeatureCollection
     gml:id="aFeatureCollection"
     xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
     xsi:schemaLocation="http://ogr.maptools.org/ recintos.xsd"
     xmlns:ogr="http://ogr.maptools.org/"
     xmlns:gml="http://www.opengis.net/gml/3.2">
  <gml:boundedBy><gml:Envelope srsName="urn:ogc:def:crs:EPSG::25830"><gml:lowerCorner>500000 4400000</gml:lowerCorner><gml:upperCorner>500020 4400020</gml:upperCorner></gml:Envelope></gml:boundedBy>
  <gml:featureMember>
    <ogr:recintos gml:id="recintos.0">
      <ogr:geometryProperty><gml:Polygon srsName="urn:ogc:def:crs:EPSG::25830" gml:id="recintos.geom.0"><gml:exterior><gml:LinearRing><gml:posList>500000 4400000 500020 4400000 500020 4400020 500000 4400000</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon></ogr:geometryProperty>
      <ogr:localId>9872023VH5797S</ogr:localId>
    </ogr:recintos>
  </gml:featureMember>
</gml:FeatureCollection>
