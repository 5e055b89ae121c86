US English thesaurus lexicon
============================
quick: fast, rapid, swift
house: home, dwelling
happy: glad, cheerful
say: state, express
quick: fast, rapid, swift
house: home, dwelling
happy: glad, cheerful
say: state, express
quick: fast, rapid, swift
house: home, dwelling
happy: glad, cheerful
say: state, express
quick: fast, rapid, swift
house: home, dwelling
happy: glad, cheerful
say: state, express
quick: fast, rapid, swift
house: home, dwelling
happy: glad, cheerful
say: state, express
quick: fast, rapid, swift
house: home, dwelling
happy: glad, cheerful
say: state, express
quick: fast, rapid, swift
house: home, dwelling
happy: glad, cheerful
say: state, express
quick: fast, rapid, swift
house: home, dwelling
happy: glad, cheerful
say: state, express
quick: fast, rapid, swift
house: home, dwelling
happy: glad, cheerful
say: state, express
quick: fast, rapid, swift
house: home, dwelling
happy: glad, cheerful
say: state, express
quick: fast, rapid, swift
house: home, dwelling
happy: glad, cheerful
say: state, express
quick: fast, rapid, swift
house: home, dwelling
happy: glad, cheerful
say: state, express
quick: fast, rapid, swift
house: home, dwelling
happy: glad, cheerful
say: state, express
quick: fast, rapid, swift
