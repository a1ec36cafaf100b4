-- A glow that floor scripts pin to a map position (Dungeon.add_animation_object):
-- drawn around the middle of the screen, which the game moves onto the
-- position, and pulsing until the floor removes it.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  local glow = anim_rect(610, 330, 60, 60, 255, 200, 90, 180)
  AnimSys.image_animloop(glow, 8, 6, -0.5, 0, 1.5)
  AnimSys.image_animplay(glow, 0, true, 0)
end
