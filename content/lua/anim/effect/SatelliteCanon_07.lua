-- The lunalight cannon fired toward the west: a pale beam and its glow.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 180, 200, 255, 80)
  anim_show(tint, 0, 1.8, 0.3)
  local beam = anim_rect(0, 320, 1280, 80, 230, 240, 255, 230)
  anim_show(beam, 0.3, 1.3, 0.2)
end
