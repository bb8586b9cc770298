block figure fig.tex x.maximum=1 x.step=0.5 x.sub_step=0.1 left_y.maximum=1 \
  left_y.step=0.5 left_y.sub_step=0.1 label_bottom= label_left= width_mm=60 \
  height_mm=60 caption= heading= latex_label= language=g \
  save_file_name=leer.sav save_comment=
block series punkte.dat text=
block end
