-- Wyrmel's bubbles, behind: a pale blue wash over the floor.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local wash = anim_rect(0, 0, 1280, 720, 90, 170, 240, 60)
  anim_show(wash, 0, 1.4, 0.2)
end
