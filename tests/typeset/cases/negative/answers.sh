block figure fig.tex x.minimum=-5 x.maximum=5 x.step=1 x.decimals=0 x.grid=j \
  left_y.minimum=-10 left_y.maximum=10 left_y.step=5 left_y.sub_step=1 \
  left_y.decimals=0 left_y.grid=j 'label_bottom=Auslenkung $x$ / mm' \
  'label_top=Kubische Kennlinie' 'label_right= ' 'label_left=Kraft $F$ / N' \
  width_mm=100 height_mm=100 'caption=Negative Werte' \
  'heading=Nichtlineare Feder' latex_label=fig:negativ \
  save_file_name=feder.sav save_comment=Feder
block series feder.dat 'text=$\times$'
block end
