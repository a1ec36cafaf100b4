-- The silver bound: a silver band sweeps across the view.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local band = anim_rect(0, 300, 1280, 120, 220, 225, 235, 200)
  anim_show(band, 0, 1.2, 0.2)
  local glint = anim_rect(560, 320, 160, 80, 255, 255, 255, 240)
  anim_show(glint, 0.3, 0.8, 0.1)
end
