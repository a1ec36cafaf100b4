-- The counter beam straight down from the angel.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(600, -100, 80, 460, 255, 250, 200, 230)
    anim_show(img, 0, 1.5, 0.2)
  end
end
