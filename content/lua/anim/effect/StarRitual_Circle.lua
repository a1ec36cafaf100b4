-- The star ritual's circle: a pale frame around the ritual's 9 x 7 cells with
-- a pulsing star at its heart, drawn around the middle of the screen (the game
-- moves it onto the ritual's cell every frame) until the ritual ends.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  local sides = {
    anim_rect(190, 10, 900, 6, 170, 150, 255, 150),
    anim_rect(190, 704, 900, 6, 170, 150, 255, 150),
    anim_rect(190, 10, 6, 700, 170, 150, 255, 150),
    anim_rect(1084, 10, 6, 700, 170, 150, 255, 150),
  }
  for i = 1, 4 do
    AnimSys.image_animplay(sides[i], 0, true, 0)
  end
  local across = anim_rect(600, 350, 80, 20, 220, 210, 255, 200)
  local down = anim_rect(630, 320, 20, 80, 220, 210, 255, 200)
  AnimSys.image_animloop(across, 8, 6, -0.5, 0, 1.5)
  AnimSys.image_animloop(down, 8, 6, -0.5, 0, 1.5)
  AnimSys.image_animplay(across, 0, true, 0)
  AnimSys.image_animplay(down, 0, true, 0)
end
