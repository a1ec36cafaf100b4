-- The commander's rising force: a gold glow climbs from the floor and fills
-- the room.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local glow = anim_rect(0, 0, 1280, 720, 216, 176, 64, 70)
  anim_show(glow, 0, 1.2, 0.3)
  for i = 0, 2 do
    local band = anim_rect(0, 640, 1280, 60, 255, 230, 150, 170 - 40 * i)
    AnimSys.image_slide(band, 0.1 + 0.15 * i, 0.9 + 0.15 * i, 0, -640)
    anim_show(band, 0.1 + 0.15 * i, 1.0 + 0.15 * i, 0.1)
  end
end
