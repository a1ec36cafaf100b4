-- The falling stars: a dusk tint over the screen, streaks of light crossing
-- it from the top and a last bright flash.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local tint = anim_rect(0, 0, 1280, 720, 40, 30, 90, 110)
  anim_show(tint, 0, 1.2, 0.2)
  for i = 0, 4 do
    local streak = anim_rect(180 + i * 220, -40, 14, 90, 255, 240, 160, 220)
    AnimSys.image_slide(streak, 0.1 + i * 0.12, 0.6 + i * 0.12, -120, 700)
    anim_show(streak, 0.1 + i * 0.12, 0.6 + i * 0.12, 0.08)
  end
  local flash = anim_rect(0, 0, 1280, 720, 255, 250, 220, 140)
  anim_show(flash, 0.95, 1.2, 0.1)
end
