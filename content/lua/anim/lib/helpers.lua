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
