-- The lunatic moon's coming: a silver-blue wash over the whole screen and a
-- pale band across its middle, 1.3 s.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local wash = anim_rect(0, 0, 1280, 720, 170, 190, 255, 150)
  anim_show(wash, 0, 1.3, 0.3)
  local band = anim_rect(0, 300, 1280, 120, 170, 190, 255, 200)
  anim_show(band, 0.1, 1.3, 0.3)
end
