-- The hour of dusk's coming: a blood-red wash over the whole screen and a
-- dark band across its middle, 1.3 s.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local wash = anim_rect(0, 0, 1280, 720, 200, 40, 40, 150)
  anim_show(wash, 0, 1.3, 0.3)
  local band = anim_rect(0, 300, 1280, 120, 200, 40, 40, 200)
  anim_show(band, 0.1, 1.3, 0.3)
end
