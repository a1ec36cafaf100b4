-- An earthquake strike: the ground cracks across the hall.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  do
    local img = anim_rect(0, 500, 1280, 30, 90, 60, 40, 230)
    anim_show(img, 0, 0.66, 0.1)
  end
end
