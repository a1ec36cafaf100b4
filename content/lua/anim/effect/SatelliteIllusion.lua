-- The satellite illusion: small moons circle the middle of the view.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 190, 190, 240, 90)
  anim_show(tint, 0, 1.5, 0.3)
  local core = anim_rect(540, 220, 200, 280, 190, 190, 240, 220)
  anim_show(core, 0.2, 1.1, 0.2)
end
