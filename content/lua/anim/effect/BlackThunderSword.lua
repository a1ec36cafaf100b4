-- The black thunder: dark bolts strike the middle of the view, where Grathol
-- raises its sword.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  for i = 0, 2 do
    local bolt = anim_rect(600 + (i - 1) * 50, 0, 24, 360, 40, 20, 70, 230)
    anim_show(bolt, 0.2 * i, 0.5 + 0.2 * i, 0.05)
  end
  local flash = anim_rect(0, 0, 1280, 720, 200, 190, 255, 90)
  anim_show(flash, 0.8, 1.2, 0.1)
end
