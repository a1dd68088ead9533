// Left unformatted on purpose: the format check must refuse it.
int  answer( ) {return 42 ;}
