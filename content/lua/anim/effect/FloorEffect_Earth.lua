-- The impure earth's coming: an ochre wash over the whole screen and a band
-- of dust across its middle, 1.3 s.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local wash = anim_rect(0, 0, 1280, 720, 200, 150, 60, 150)
  anim_show(wash, 0, 1.3, 0.3)
  local band = anim_rect(0, 300, 1280, 120, 200, 150, 60, 200)
  anim_show(band, 0.1, 1.3, 0.3)
end
