-- The monkey's paw crush: a brown paw closes over the middle of the view.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 120, 80, 40, 90)
  anim_show(tint, 0, 1.4, 0.3)
  local paw = anim_rect(460, 200, 360, 320, 170, 120, 70, 230)
  anim_show(paw, 0.2, 1.0, 0.15)
end
