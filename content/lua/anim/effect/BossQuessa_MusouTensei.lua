-- The shrine maiden boss's fake fall: she fades into a drift of red and
-- white amulets and floats out of sight.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local veil = anim_rect(0, 0, 1280, 720, 250, 240, 240, 80)
  anim_show(veil, 0, 1.2, 0.3)
  for i = 0, 3 do
    local amulet = anim_rect(560 + 40 * i, 360, 24, 40, 200 + 10 * i, 40, 50, 220)
    AnimSys.image_slide(amulet, 0.1 * i, 0.8 + 0.1 * i, -120 + 80 * i, -300)
    anim_show(amulet, 0.1 * i, 0.9 + 0.1 * i, 0.1)
  end
end
