-- The mecha rabbit's beam, fired: the view dims steel blue and a cyan band
-- of light widens across it.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 20, 50, 80, 110)
  anim_show(tint, 0, 1.4, 0.3)
  local band = anim_rect(0, 320, 1280, 80, 120, 230, 255, 190)
  anim_show(band, 0.2, 1.0, 0.2)
  local core = anim_rect(0, 348, 1280, 24, 240, 255, 255, 240)
  anim_show(core, 0.3, 0.8, 0.15)
end
