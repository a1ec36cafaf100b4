-- The world map: no layers, layer rules, fast-travel points or zone positions yet.
VendalMapLayerData = {}
VendalMapLayerFlagData = {}
FastTravelData = {}
ZonePosList = {}
