-- The start-up loading effect: three dots pulsing above the loading gauge
-- (the initial scene draws the gauge while this set plays) for 1.5 seconds.
function setup_effect()
  for i = 0, 2 do
    local dot = anim_rect(1160 + i * 14, 664, 8, 8, 255, 255, 255, 200)
    AnimSys.image_animloop(dot, 8, 6, -0.8, i * 0.15, 0.6)
    AnimSys.image_animplay(dot, 0, false, 1.5)
  end
end
