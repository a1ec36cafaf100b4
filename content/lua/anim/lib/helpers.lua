-- Helpers every animation script and effect may use; run once in the
-- animation state before the effects load. Calls to AnimSys do something
-- only inside a setup_effect.

-- Texture container groups of the pictures.
TexEffects = 4
TexCutIn = 5
TexFloorAnnounce = 11

-- Load request of the pictures: fetched in the background, at once if still
-- missing when first drawn.
LoadWhenDrawn = 1

-- A solid rectangle (x, y, w, h) in colour r, g, b, a (0 to 255), cut from
-- the effects' plain white bar. Returns the image.
function anim_rect(x, y, w, h, r, g, b, a)
  local img = AnimSys.regist_image(TexEffects, eEffectTex.color_poly, 0, 0, 50, 3, LoadWhenDrawn)
  AnimSys.image_center(img, 0, 0)
  AnimSys.image_position(img, x, y)
  AnimSys.image_scale(img, w / 50, h / 3)
  AnimSys.image_color(img, r, g, b, a)
  return img
end

-- Shows img from start to finish, fading in and out over fade seconds.
function anim_show(img, start, finish, fade)
  AnimSys.image_fadein(img, start, start + fade)
  AnimSys.image_fadeout(img, finish - fade, finish)
  AnimSys.image_animplay(img, 0, false, finish)
end

-- The floor banners' words (floor_announce.cat entry 2): "Floor" in the cell
-- (0, 0)-(120, 48), the digits 0 to 9 after it in 28-wide cells, and on row
-- z the name of zone z (zones 1 to FloorWordZones). The animation state has
-- no math or string library: whole numbers are taken apart by arithmetic.
FloorWords = 2
FloorWordZones = 4
local FloorWordWidth, FloorDigitLeft, FloorDigitWidth, FloorWordHeight = 120, 120, 28, 48

-- "Floor n" centred on (x, y) for a whole n of 0 or more; returns its images.
function floor_label(x, y, floor)
  local n = type(floor) == "number" and floor > 0 and floor - floor % 1 or 0
  local digits = {}
  repeat
    table.insert(digits, 1, n % 10)
    n = (n - n % 10) / 10
  until n == 0
  local left = x - (FloorWordWidth + FloorDigitWidth * #digits) / 2
  local word = AnimSys.regist_image(TexFloorAnnounce, FloorWords, 0, 0, FloorWordWidth, FloorWordHeight, LoadWhenDrawn)
  AnimSys.image_position(word, left + FloorWordWidth / 2, y)
  local images = {word}
  for i, d in ipairs(digits) do
    local cell = FloorDigitLeft + FloorDigitWidth * d
    local img = AnimSys.regist_image(TexFloorAnnounce, FloorWords, cell, 0, cell + FloorDigitWidth, FloorWordHeight,
                                     LoadWhenDrawn)
    AnimSys.image_position(img, left + FloorWordWidth + FloorDigitWidth * (i - 0.5), y)
    images[#images + 1] = img
  end
  return images
end

-- The name of zone z centred on (x, y); nil for a zone the sheet has no name of.
function zone_label(x, y, zone)
  if type(zone) ~= "number" or zone < 1 or zone > FloorWordZones or zone % 1 ~= 0 then return nil end
  local top = FloorWordHeight * zone
  local img = AnimSys.regist_image(TexFloorAnnounce, FloorWords, 0, top, 640, top + FloorWordHeight, LoadWhenDrawn)
  AnimSys.image_position(img, x, y)
  return img
end
