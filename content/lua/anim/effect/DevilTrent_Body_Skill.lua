-- The tree reaching for a fruit: its crown glows green.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  do
    local img = anim_rect(450, 40, 380, 150, 120, 220, 120, 140)
    anim_show(img, 0, 1.5, 0.3)
  end
end
