-- The paint balls: blots of colour splash over the screen and fade.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local blots = {
    anim_rect(200, 160, 120, 110, 250, 90, 160, 200), anim_rect(900, 220, 140, 120, 90, 200, 250, 200),
    anim_rect(520, 420, 160, 130, 250, 220, 80, 200), anim_rect(320, 480, 100, 90, 120, 240, 120, 200),
  }
  for i, blot in ipairs(blots) do
    anim_show(blot, 0.08 * i, 1.0, 0.15)
  end
end
