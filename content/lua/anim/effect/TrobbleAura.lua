-- The boss Vossamer's aura: a faint lilac haze about her, pulsing slowly.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  do
    local img = anim_rect(580, 230, 120, 140, 200, 170, 240, 90)
    AnimSys.image_animloop(img, 1, 6, 4, 0, 2.0)
    AnimSys.image_animplay(img, 0, true, 0)
  end
end
