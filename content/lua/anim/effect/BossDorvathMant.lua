-- The commander's cape: a dark crimson sweep closes over it and opens again
-- where it lands.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local cape = anim_rect(560, 260, 160, 200, 120, 20, 36, 200)
  anim_show(cape, 0, 0.6, 0.15)
  local edge = anim_rect(560, 250, 160, 16, 216, 176, 64, 220)
  AnimSys.image_slide(edge, 0, 0.5, 0, 200)
  anim_show(edge, 0, 0.55, 0.1)
end
