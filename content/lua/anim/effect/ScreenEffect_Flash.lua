-- A white flash over the whole screen.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.ScreenEffect)
  local flash = anim_rect(0, 0, 1280, 720, 255, 255, 255, 255)
  AnimSys.image_fadeout(flash, 0, 0.35)
  AnimSys.image_animplay(flash, 0, false, 0)
  AnimSys.se_play(eSEType.SE0002, 0)
end
