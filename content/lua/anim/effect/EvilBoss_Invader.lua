-- The keeper's call: the view dims and a grey haze gathers below it.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local dim = anim_rect(0, 0, 1280, 720, 20, 10, 30, 120)
  anim_show(dim, 0, 2.0, 0.3)
  local haze = anim_rect(390, 400, 500, 200, 120, 120, 120, 150)
  anim_show(haze, 0.6, 2.0, 0.3)
end
