-- The hollow keeper's body, kept over its cell until the game stops the set:
-- a violet bulk with a pale eye and two horns, breathing slowly.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  local parts = {
    anim_rect(530, 150, 220, 260, 60, 20, 92, 230),
    anim_rect(500, 110, 50, 90, 42, 12, 64, 230),
    anim_rect(730, 110, 50, 90, 42, 12, 64, 230),
    anim_rect(610, 230, 60, 60, 232, 216, 255, 240),
    anim_rect(630, 250, 20, 20, 255, 96, 192, 255),
  }
  for _, img in ipairs(parts) do
    AnimSys.image_animloop(img, 8, 6, -0.25, 0, 2.4)
    AnimSys.image_animplay(img, 0, true, 0)
  end
end
