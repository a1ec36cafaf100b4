-- The fivefold strike: the right bough lashes out again and again.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  do
    local img = anim_rect(720, 260, 200, 40, 90, 60, 36, 255)
    anim_show(img, 0, 0.73, 0.1)
  end
  do
    local img = anim_rect(890, 300, 60, 60, 120, 80, 50, 255)
    anim_show(img, 0.05, 0.73, 0.1)
  end
end
