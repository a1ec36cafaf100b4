-- The divine spirit orbs: a ring of pale orbs gathers and flares.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 200, 220, 255, 80)
  anim_show(tint, 0, 1.6, 0.3)
  local left = anim_rect(420, 300, 120, 120, 230, 240, 255, 220)
  anim_show(left, 0.1, 1.3, 0.2)
  local right = anim_rect(740, 300, 120, 120, 230, 240, 255, 220)
  anim_show(right, 0.2, 1.3, 0.2)
  local core = anim_rect(580, 280, 120, 160, 255, 255, 255, 240)
  anim_show(core, 0.4, 1.4, 0.2)
end
