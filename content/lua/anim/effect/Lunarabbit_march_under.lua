-- The lunarabbit march, behind: a moonlit band under the marchers.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local band = anim_rect(0, 400, 1280, 140, 120, 130, 200, 120)
  anim_show(band, 0, 2.0, 0.3)
end
