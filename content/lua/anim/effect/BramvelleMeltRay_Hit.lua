-- The melting beam striking: a column of red light and a wide burning
-- patch around the target in the middle of the screen.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local column = anim_rect(590, 0, 100, 380, 255, 120, 60, 210)
  anim_show(column, 0, 1.8, 0.2)
  local patch = anim_rect(340, 260, 600, 220, 255, 70, 30, 150)
  anim_show(patch, 0.1, 1.8, 0.3)
  local tint = anim_rect(0, 0, 1280, 720, 255, 60, 20, 60)
  anim_show(tint, 0, 1.8, 0.4)
end
