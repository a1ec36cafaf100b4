-- The proton beam: a white column charges above the keeper and falls.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local charge = anim_rect(590, 200, 100, 100, 255, 255, 255, 220)
  anim_show(charge, 0, 1.9, 0.4)
  local column = anim_rect(560, 0, 160, 720, 230, 220, 255, 220)
  anim_show(column, 1.8, 3.5, 0.2)
end
