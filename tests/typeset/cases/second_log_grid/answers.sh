block figure fig.tex x.maximum=5 x.step=1 x.grid=j left_y.maximum=1 \
  left_y.step=0.2 left_y.sub_step=0.1 left_y.grid=j second_scale=j \
  right_y.logarithmic=j right_y.minimum=1 right_y.maximum=10000 right_y.grid=j \
  'label_bottom=Zeit $t$ / h' label_top=Bakterienkultur \
  'label_right=Keimzahl $N$' label_left=Anteil \
  'caption=Zweite logarithmische Skala mit Gittern' heading=Wachstum \
  latex_label=fig:loggitter language=a save_file_name=kultur.sav \
  save_comment=Wachstum
block series anteil.dat symbols=n
block end
block series keime.dat 'text=$\bullet$'
block end
