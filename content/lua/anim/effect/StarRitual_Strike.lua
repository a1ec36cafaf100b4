-- The star ritual's strike: the ritual's area flashes violet and three white
-- shafts fall through it one after the other.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  local glow = anim_rect(190, 10, 900, 700, 150, 110, 255, 110)
  anim_show(glow, 0, 1.4, 0.2)
  local shafts = { 300, 620, 940 }
  for i = 1, 3 do
    local shaft = anim_rect(shafts[i], 10, 40, 700, 255, 255, 255, 220)
    anim_show(shaft, 0.2 * i, 0.2 * i + 0.5, 0.1)
  end
end
