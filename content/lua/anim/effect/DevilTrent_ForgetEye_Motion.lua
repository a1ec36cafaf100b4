-- The eye above the tree's crown staring down.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(520, -380, 240, 120, 250, 240, 255, 230)
    anim_show(img, 0, 0.63, 0.15)
  end
  do
    local img = anim_rect(600, -350, 80, 60, 200, 20, 60, 255)
    anim_show(img, 0, 0.63, 0.15)
  end
end
