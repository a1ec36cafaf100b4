-- A pillar slams down beside the angel.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  do
    local img = anim_rect(560, 120, 160, 420, 140, 100, 60, 255)
    anim_show(img, 0, 0.6, 0.1)
  end
end
