-- The thunder of Pelsworth: a white flash and a bolt down the middle.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 200, 210, 255, 90)
  anim_show(tint, 0, 2.0, 0.3)
  local bolt = anim_rect(610, 0, 60, 720, 255, 255, 220, 240)
  anim_show(bolt, 0.6, 1.3, 0.1)
end
