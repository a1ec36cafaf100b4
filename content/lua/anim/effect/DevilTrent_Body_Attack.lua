-- The trunk leaning into a strike, its eyes flaring.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  do
    local img = anim_rect(595, 150, 90, 250, 90, 50, 30, 255)
    anim_show(img, 0, 0.73, 0.1)
  end
  do
    local img = anim_rect(605, 200, 70, 18, 255, 80, 40, 255)
    anim_show(img, 0, 0.73, 0.1)
  end
end
