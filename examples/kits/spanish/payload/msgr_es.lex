Spanish grammar lexicon
=======================
concordancia de género
concordancia de número
uso del subjuntivo
leísmo
concordancia de género
concordancia de número
uso del subjuntivo
leísmo
concordancia de género
concordancia de número
uso del subjuntivo
leísmo
concordancia de género
concordancia de número
uso del subjuntivo
leísmo
concordancia de género
concordancia de número
uso del subjuntivo
leísmo
concordancia de género
concordancia de número
uso del subjuntivo
leísmo
concordancia de género
concordancia de número
uso del subjuntivo
leísmo
concordancia de género
concordancia de número
uso del subjuntivo
leísmo
concordancia de género
concordancia de número
uso del subjuntivo
leísmo
concordancia de género
concordancia de número
uso del subjuntivo
leísmo
concordancia de género
concordancia de número
uso del subjuntivo
leísmo
concordancia de género
concordancia de número
uso del subjuntivo
leísmo
concordancia de género
concordancia de número
uso del subjuntivo
leísmo
concordancia de género
concordancia de número
uso del subjuntivo
