-- The soul sculpture: a pale figure rises in the middle of the view.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local figure = anim_rect(560, 160, 160, 400, 220, 230, 255, 220)
  anim_show(figure, 0, 1.4, 0.2)
end
