-- The two bows two claps one bow: a shrine-white flash, twice.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local first = anim_rect(0, 0, 1280, 720, 255, 250, 235, 120)
  anim_show(first, 0, 0.5, 0.1)
  local second = anim_rect(0, 0, 1280, 720, 255, 250, 235, 160)
  anim_show(second, 0.7, 0.6, 0.1)
end
